// Packs each input file into its own .lzh archive as an -lh5- member, using the
// jlha library's encoder even where the jlha command would fall back to storing
// the file (empty, tiny or incompressible files).
//   java -cp /usr/share/java/jlha.jar:. ForceLh5 <archive.lzh> <file>
import java.io.ByteArrayOutputStream;
import java.io.FileOutputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.Date;
import java.util.Properties;

import jp.gr.java_conf.dangan.util.lha.CRC16;
import jp.gr.java_conf.dangan.util.lha.CompressMethod;
import jp.gr.java_conf.dangan.util.lha.LhaHeader;
import jp.gr.java_conf.dangan.util.lha.LhaOutputStream;
import jp.gr.java_conf.dangan.util.lha.LhaProperty;

public class ForceLh5 {
    public static void main(String[] args) throws Exception {
        byte[] original = Files.readAllBytes(Paths.get(args[1]));
        Properties properties = LhaProperty.getProperties();

        ByteArrayOutputStream packed = new ByteArrayOutputStream();
        OutputStream encoder = CompressMethod.connectEncoder(packed, CompressMethod.LH5, properties);
        encoder.write(original);
        encoder.close();
        byte[] compressed = packed.toByteArray();

        CRC16 crc = new CRC16();
        crc.update(original, 0, original.length);

        LhaHeader header = new LhaHeader(Paths.get(args[1]).getFileName().toString(), new Date(0));
        header.setCompressMethod(CompressMethod.LH5);
        header.setOriginalSize(original.length);
        header.setCompressedSize(compressed.length);
        header.setCRC((int) crc.getValue());

        try (LhaOutputStream archive = new LhaOutputStream(new FileOutputStream(args[0]), properties)) {
            archive.putNextEntryAlreadyCompressed(header);
            archive.write(compressed);
            archive.closeEntry();
        }
    }
}
